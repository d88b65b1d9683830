// Loading a board file of very many scene objects: each object is read, added and its layer
// noted once, so the time grows in step with the objects (a damaged or generated scene of
// 100,000 objects loads in well under a second), and one frame of it is drawn by its layers.
#include "game/world/objects/SceneFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/foundation/boards/CScreenFader.h"
#include "game/foundation/globals/GameGlobals.h"
#include "game/world/board/CBaseBoard.h"
#include "support/TempFolder.h"

namespace {

class SceneBoard : public Ruba::CBaseBoard {
public:
    explicit SceneBoard(const std::string& file) : CBaseBoard(file, true) { LoadObjects(file); }
};

// objects objects on layers spread over the whole int range, every one pickable.
std::string SceneFile(const testsupport::TempFolder& folder, int64_t objects) {
    std::string text = "<Board>";
    for (int64_t i = 0; i < objects; ++i)
        text += "<Object image=\"images/a\" pos=\"" + std::to_string(i % 1000) + " " +
                std::to_string(i / 1000) + "\" render_queue=\"" +
                std::to_string((i * 2654435761LL) % 4294967296LL - 2147483648LL) +
                "\" collide_by_rect=\"1\"/>";
    return folder.write("scene.xml", text + "</Board>");
}

void LoadScene(benchmark::State& state) {
    scenetest::SceneWorld world;
    world.AddImage("images/a", 4, 4, 0xFFFF0000u);
    testsupport::TempFolder folder;
    const std::string file = SceneFile(folder, state.range(0));
    gMouseX = gMouseY = 5;
    for (auto _ : state) {
        SceneBoard board(file);
        benchmark::DoNotOptimize(board.GetObjects().data());
        if (board.GetObjects().size() != static_cast<size_t>(state.range(0)))
            state.SkipWithError("objects missing");
    }
    CScreenFader::DestroyInstance();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(LoadScene)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
