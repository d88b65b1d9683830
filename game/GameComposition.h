#pragma once
// The composition root of the game: the one place that names the concrete boards, dialogs and
// widgets and hands them to the application's factories. Everything below it (foundation,
// world, screens, and the level and town boards) depends downwards only and reaches these
// classes through the factories and the roles it installs.
class CBoardFactory;
class CDialogFactory;

namespace Ruba {
class CGameApp;
}

// One maker per board kind (see CBoardKind).
void RegisterGameBoards(CBoardFactory& factory);
// One maker per dialog id (see CGameDialogId).
void RegisterGameDialogs(CDialogFactory& factory);
// The boards, the dialogs and the pointer's widget of the game, wired into the application
// before it starts, and what the world leaves for its shutdown.
void ComposeGame(Ruba::CGameApp& app);
