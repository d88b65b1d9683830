#include "game/foundation/app/GameEntry.h"

#include <cstdio>
#include <memory>

#include "framework/particles/MP_Device_WRAP.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform_WINDOWS.h"
#include "framework/system/FrameworkGlobals.h"
#include "framework/util/FileUtils.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/app/CGameApp.h"
#include "game/foundation/app/CommandLine.h"
#include "game/foundation/boards/BoardFiles.h"
#include "game/foundation/recording/RecordingFiles.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MessageBox.h"
#include "platform/system/TraceSink.h"

namespace {

void ShowError(const std::string& text) {
    Platform::showMessageBox("Ravenmoor", text, Platform::kMbOk | Platform::kMbIconError);
}

bool IsFolder(const std::string& path) {
    const uint32_t attributes = Platform::fileAttributes(path);
    return attributes != Platform::kInvalidFileAttributes &&
           (attributes & Platform::kFileAttributeDirectory) != 0;
}

// Every loaded emitter is placed at the middle of the screen, run for a moment and stopped, so
// that every board finds them ready.
void PrepareParticleEffects(Ruba::CGameApp& app) {
    MP_Manager* manager = MP_Manager::GetInstance();
    manager->Initialize(new MP_Platform_WINDOWS(Platform::currentFolder()), 1, 0, 2, 1024, 1024, 1, 1.0f,
                        0.1f, true);
    manager->LoadAllPtcFiles();
    manager->BuildAtlases();
    manager->CloseFiles();
    manager->StopAllEmitters();
    const float halfWidth = static_cast<float>(app.GetWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(app.GetHeight()) * 0.5f;
    for (int handle = manager->GetFirstEmitterHandle(); handle != 0;
         handle = manager->GetNextEmitterHandle(handle)) {
        MP_Emitter* emitter = manager->GetEmitterByHandle(handle);
        if (emitter == nullptr)
            continue;
        ParticlePosition position;
        emitter->GetPosition(position);
        position.x += halfWidth;
        position.y += halfHeight;
        emitter->Move(position, false);
        emitter->SetState(1);
        emitter->Update(10.0);
        emitter->SetState(0);
    }
}

int PlaybackExitCode(const Ruba::CGameApp& app) {
    switch (app.GetPlaybackVerdict()) {
    case Ruba::CGameApp::PlaybackVerdict::kDiverged:
        return GameExit::kPlaybackDiverged;
    case Ruba::CGameApp::PlaybackVerdict::kEndedEarly:
        return GameExit::kPlaybackEndedEarly;
    case Ruba::CGameApp::PlaybackVerdict::kMatched:
        return GameExit::kNormal;
    default:
        // The run ended (a closed window, the update limit) before the recording was used up.
        return GameExit::kPlaybackEndedEarly;
    }
}

} // namespace

int RunGame(const std::string& commandLine, const CGameTestHooks& hooks,
            const std::function<void(Ruba::CGameApp&)>& prepare) {
    if (hooks.virtualClock)
        Platform::setVirtualClock(true);
    if (hooks.trace)
        Platform::setTraceSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

    const std::string dataFolder = hooks.dataFolder.empty() ? Platform::programFolder() : hooks.dataFolder;
    if (!IsFolder(dataFolder + "/data")) {
        ShowError("The game data was not found: " + dataFolder + "/data is missing.");
        return GameExit::kNoData;
    }

    auto app = std::make_unique<Ruba::CGameApp>();
    gApp = app.get();
    if (!hooks.userFolder.empty()) {
        std::string folder = hooks.userFolder;
        if (folder.back() != '/')
            folder += '/';
        CreateFolderTreeA(folder);
        gAppDataFolderCache = ToWide(folder);
    }
    std::string error;
    if (!app->ApplyTestHooks(hooks, &error)) {
        ShowError("The test hooks cannot be used: " + error);
        gApp = nullptr;
        return GameExit::kNoData;
    }

    // A playback lays the game out on its recording's logical screen, whatever the display.
    const CCommandLine command = ParseCommandLine(commandLine);
    if (command.mode == CCommandLine::Mode::kPlay)
        if (const auto screen =
                ReadRecordedScreen(dataFolder + "/" + RecordingName(command.playNumber) + ".xml"))
            app->UseLogicalScreen(*screen);

    if (prepare)
        prepare(*app);

    // 1. and 2. The application and its start.
    if (!app->Init()) {
        // Another running instance was brought forward, or the start failed (no renderer, a
        // single-instance lock that cannot be used).
        const bool failed = app->IsShuttingDown();
        if (failed)
            ShowError("The game could not start: " + (app->GetStartFailure().empty()
                                                          ? std::string("no graphics device could be opened.")
                                                          : app->GetStartFailure()));
        app.reset();
        gApp = nullptr;
        if (failed)
            return GameExit::kNoGraphics;
        // For a player a second start that brings the first window forward is the normal end;
        // a playback that never ran must not look like one that matched.
        if (command.mode == CCommandLine::Mode::kPlay) {
            std::fprintf(stderr,
                         "ravenmoor: %s was not played: another instance of the game is running "
                         "(it holds the instance lock in the per-user folder).\n",
                         RecordingName(command.playNumber).c_str());
            return GameExit::kPlaybackNotRun;
        }
        return GameExit::kNormal;
    }

    // 3. The developer's command line.
    if (command.mode == CCommandLine::Mode::kRecord) {
        app->SetRecording(true);
        app->BeginRecording();
    } else if (command.mode == CCommandLine::Mode::kPlay) {
        app->SetPlayingBack(true);
        app->LoadRecording(command.playNumber);
    }

    // 4. The particle effects; the device lives as long as the game runs.
    auto device = std::make_unique<MP_Device_WRAP>(app->GetWidth(), app->GetHeight(), app.get());
    PrepareParticleEffects(*app);

    // 5. and 6. A profile to play with, and the first board.
    CProfileSource& profiles = *app;
    if (profiles.GetActiveProfile() == nullptr)
        app->CreatePlaceholderProfile();
    // Without a first board to show (its file does not read, and the player was told) the
    // game ends cleanly.
    std::string firstBoard = hooks.startBoard;
    if (firstBoard.empty())
        firstBoard = app->NeedsIntroduction() ? "data/splashes/splashes.xml" : kTownFile;
    CBoardSwitcher& boards = *app;
    const bool started = boards.CanSwitchTo(firstBoard);
    if (started)
        boards.SwitchToBoard(firstBoard);

    // 7. The game. Without a first board the loop never runs, but the shutdown sequence still
    // does: a recording is saved for the last time, the profiles and settings are written and
    // the particle manager goes.
    int code = GameExit::kNormal;
    if (started) {
        app->RunMainLoop();
    } else {
        code = GameExit::kNoData;
        app->ShutdownWithoutMainLoop();
    }

    if (hooks.endPlayback && command.mode == CCommandLine::Mode::kPlay) {
        code = PlaybackExitCode(*app);
        std::printf("%s\n", app->GetPlaybackReport().empty() ? "playback did not finish"
                                                             : app->GetPlaybackReport().c_str());
        if (app->GetLastDigest())
            std::printf("final digest: %s\n", app->GetLastDigest()->Format().c_str());
        std::fflush(stdout);
    }

    // 8. The application, then the particle device.
    app.reset();
    gApp = nullptr;
    device.reset();
    return code;
}

int GameMain(int argc, char** argv, const std::function<void(Ruba::CGameApp&)>& compose) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return RunGame(JoinArguments(arguments), CGameTestHooks::FromEnvironment(), compose);
}
