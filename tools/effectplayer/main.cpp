// effectplayer FILE.ptc [options]: plays the emitters of one effect file the way the game does
// (placed at the centre of the screen plus their own position, drawn through the framework's
// particle wrapper on the software device).
//
//   --emitter NAME   only this emitter (default: every emitter of the file)
//   --size WxH       screen size (default 1024x768)
//   --data DIR       the folder holding images/particles/ (default: the folder above the file's
//                    "particles" folder, else the file's own folder)
//   --fps N          frames per second (default 60)
//   --loop N         loop mode for every emitter: 0 one pass, 1 loop, 2 as the file says (default 2)
//   --frames N       headless: write N frames as PNG files instead of opening a window
//   --out DIR        where the frames go (default "frames")
//   --seconds S      window: close after S seconds (default: when the window is closed)
//
// In a window an emitter that has ended starts again after a second.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/ZSystem.h"
#include "engine/window/ZWindow.h"
#include "framework/graphics/Graphics.h"
#include "framework/particles/MP_Device_WRAP.h"
#include "framework/particles/MP_Emitter.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform_WINDOWS.h"
#include "framework/particles/ParticleGlobals.h"
#include "platform/particles/Magic.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Utf.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string file;
    std::string emitter;
    std::string data;
    int width = 1024;
    int height = 768;
    double fps = 60.0;
    int loopMode = MAGIC_LOOP_AS_EFFECT;
    int frames = 0;
    std::string out = "frames";
    double seconds = 0.0;
};

// The desktop platform, with the one file to play as the whole effect folder.
class PlayerPlatform : public MP_Platform_WINDOWS {
public:
    PlayerPlatform(const std::string& data, const std::string& file)
        : MP_Platform_WINDOWS(data),
          folder_(Platform::utf8ToUtf16(fs::path(file).parent_path().string() + "/")),
          name_(Platform::utf8ToUtf16(fs::path(file).filename().string())) {}
    const char16_t* GetPtcFolder() override { return folder_.c_str(); }
    const char16_t* FindFirstPtcFile() override { return name_.c_str(); }
    const char16_t* FindNextPtcFile() override { return nullptr; }

private:
    std::u16string folder_;
    std::u16string name_;
};

int usage() {
    std::fprintf(stderr, "usage: effectplayer FILE.ptc [--emitter NAME] [--size WxH] [--data DIR] [--fps N]\n"
                         "                    [--loop 0|1|2] [--frames N [--out DIR]] [--seconds S]\n");
    return 2;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--emitter" && hasValue)
            o.emitter = argv[++i];
        else if (arg == "--data" && hasValue)
            o.data = argv[++i];
        else if (arg == "--out" && hasValue)
            o.out = argv[++i];
        else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 16 || o.height < 16 ||
                o.width > 4096 || o.height > 4096)
                return false;
        } else if (arg == "--fps" && hasValue) {
            o.fps = std::atof(argv[++i]);
            if (!(o.fps >= 1.0 && o.fps <= 1000.0))
                return false;
        } else if (arg == "--loop" && hasValue) {
            o.loopMode = std::atoi(argv[++i]);
        } else if (arg == "--frames" && hasValue) {
            o.frames = std::atoi(argv[++i]);
            if (o.frames < 1 || o.frames > 100000)
                return false;
        } else if (arg == "--seconds" && hasValue) {
            o.seconds = std::atof(argv[++i]);
        } else if (!arg.empty() && arg[0] != '-' && o.file.empty()) {
            o.file = arg;
        } else {
            return false;
        }
    }
    return !o.file.empty();
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o))
        return usage();
    const bool headless = o.frames > 0;
    // Frames need no display.
    if (headless && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "dummy", 1);

    std::error_code ignored;
    const fs::path file = fs::absolute(o.file, ignored);
    const std::string out = fs::absolute(o.out, ignored).string();
    // Check the file first, so its author sees why it is refused.
    const int check = Magic_OpenFile(file.string().c_str());
    if (check < 1) {
        std::fprintf(stderr, "effectplayer: %s\n", Magic_GetLastError());
        return 1;
    }
    Magic_DestroyAll();
    std::string data = o.data;
    if (data.empty()) {
        const fs::path folder = file.parent_path();
        std::string name = folder.filename().string();
        for (char& c : name)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        data = (name == "particles" ? folder.parent_path() : folder).string();
    }
    if (!Platform::setCurrentFolder(data)) {
        std::fprintf(stderr, "effectplayer: cannot enter %s\n", data.c_str());
        return 1;
    }
    if (headless)
        fs::create_directories(out, ignored);

    std::unique_ptr<ZWindow> window(ZSystem::createWindow(ZSystem::kRendererD3D9, 1));
    const std::string title = "effect player - " + file.filename().string();
    if (window == nullptr ||
        !window->createGameWindow(o.width, o.height, 32, true, title.c_str(), 0, false)) {
        std::fprintf(stderr, "effectplayer: no window\n");
        return 1;
    }
    window->setClearColor(0, 0, 0, 1);
    int status = 0;
    {
        MP_Device_WRAP device(o.width, o.height, nullptr);
        Ruba::Graphics graphics;
        device.SetGraphics(&graphics);
        MP_Manager* manager = MP_Manager::GetInstance();
        manager->Initialize(new PlayerPlatform(data, file.string()), 1, o.loopMode, 2, 1024, 1024, 1, 1.0f,
                            0.1f, true);
        manager->LoadAllPtcFiles();
        manager->CloseFiles();

        std::vector<MP_Emitter*> emitters;
        for (int h = manager->GetFirstEmitterHandle(); h != 0; h = manager->GetNextEmitterHandle(h)) {
            MP_Emitter* emitter = manager->GetEmitterByHandle(h);
            if (!o.emitter.empty() && o.emitter != emitter->GetName())
                continue;
            ParticlePosition at;
            emitter->GetPosition(at);
            emitter->Move(
                {at.x + static_cast<float>(o.width) * 0.5f, at.y + static_cast<float>(o.height) * 0.5f, 0.0f},
                false);
            emitter->SetState(1);
            emitters.push_back(emitter);
            std::printf("emitter %s\n", emitter->GetName());
        }
        if (emitters.empty()) {
            std::fprintf(stderr, "effectplayer: no emitter to play\n");
            status = 1;
        }

        const double step = 1000.0 / o.fps;
        std::vector<double> restartIn(emitters.size(), 0.0);
        const uint32_t started = Platform::multimediaTimeMs();
        uint32_t lastReport = started;
        for (int frame = 0; status == 0; ++frame) {
            if (headless && frame >= o.frames)
                break;
            if (!headless) {
                window->processEvents();
                const uint32_t now = Platform::multimediaTimeMs();
                if (window->isQuitRequested() || (o.seconds > 0 && (now - started) >= o.seconds * 1000.0))
                    break;
                if (now - lastReport >= 1000) {
                    lastReport = now;
                    std::printf("%d particles\n", gParticlesDrawn);
                }
            }
            if (headless)
                manager->UpdateEmitters(step);
            else
                manager->UpdateAll();
            for (size_t i = 0; i < emitters.size(); ++i) {
                if (headless || emitters[i]->GetState() != 0)
                    continue;
                restartIn[i] += step;
                if (restartIn[i] >= 1000.0) {
                    restartIn[i] = 0.0;
                    emitters[i]->SetState(1);
                }
            }
            window->setWorldView(0, 0, 0, 1, true);
            gParticlesDrawn = 0;
            for (MP_Emitter* emitter : emitters)
                emitter->Render(1.0f);
            graphics.PrepareDraw();
            if (headless) {
                char name[64];
                std::snprintf(name, sizeof name, "/frame_%04d.png", frame);
                const std::string path = out + name;
                if (!window->saveBackBuffer(path.c_str(), 3, o.width, o.height)) {
                    std::fprintf(stderr, "effectplayer: cannot write %s\n", path.c_str());
                    status = 1;
                }
            }
            window->flipBackBuffer(false);
            if (!headless)
                Platform::sleepMs(static_cast<uint32_t>(step));
        }
        if (headless && status == 0)
            std::printf("%d frames in %s\n", o.frames, out.c_str());
        delete manager;
    }
    window.reset();
    return status;
}
