#pragma once
// The kinds of board, named by the root attribute "level_type" of a board file. A bare board
// used as a layout of scene objects is kind 0 and is never made by a board switch.
enum CBoardKind {
    kBoardLayout = 0,
    kBoardLevel = 1,        // "game_board"
    kBoardSelectLevel = 2,  // "selectlevel_board"
    kBoardTown = 3,         // "town_board", and every other value, no value or no file
    kBoardTrophyRoom = 4,   // "trophyroom_board"
    kBoardCredits = 5,      // "credits_board"
    kBoardCutScene = 6,     // "cut_scene"
    kBoardSplashScreen = 7, // "splash_screen"
};
