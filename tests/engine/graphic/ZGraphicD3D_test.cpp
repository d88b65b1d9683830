// The Direct3D 8 surfaces and batches beside the Direct3D 9 ones: the same drawing on the other
// version's device calls, a render target without depth drawn without depth, each version's own
// lists and shared state, and the "D3D8: " diagnostics.
#include <gtest/gtest.h>

#include "support/ZD3DTestHost.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/batch/ZBatchD3D.h"
#include "engine/batch/ZBatchD3D9.h"
#include "engine/graphic/ZGraphicD3D.h"
#include "engine/graphic/ZGraphicD3D9.h"
#include "platform/d3d8/D3D8Types.h"
#include "platform/d3d9/Seams9.h"
#include "support/TraceCapture.h"

namespace {

using Platform::D3D9::RecordedCall;
using Platform::D3D9::Seams9;
namespace D3D = Platform::D3D;

// What each version is expected to send for the same drawing.
struct Expected {
    // Tells the two versions apart in the recorded-call check and, followed by a colon and a
    // space, forms the prefix expected on diagnostics.
    const char* name;
    const char* vertexFormatCall;       // the call that selects a vertex format
    const char* filterCall;             // the call that sets filtering and addressing
    std::vector<uint32_t> filterStates; // the states it sets, in order, for stage 0
    const char* textureLock;            // the lock of a texture write, and its flags
    uint32_t textureLockFlags;
    // True where starting a target without depth leaves the back buffer's depth surface bound,
    // false where no depth surface may stay bound.
    bool depthKeptForTargetWithoutDepth;
};

// Has no general definition: a further back end needs its own specialization as well as a place in
// Backends.
template <typename Api> Expected expected();
template <> Expected expected<ZD3D9Api>() {
    return {"D3D9", "SetFVF", "SetSamplerState", {5, 6, 7, 1, 2}, "Texture9::LockRect", 0, true};
}
// Lists five states in the same order as the entry above, under this version's own numbers, and
// expects a texture write to discard the old contents where Direct3D 9 locks with no flags.
template <> Expected expected<ZD3D8Api>() {
    return {"D3D8",
            "SetVertexShader",
            "SetTextureStageState",
            {16, 17, 18, 13, 14},
            "Texture8::LockRect",
            D3D::D3DLOCK_DISCARD,
            false};
}

// Both back ends record into this one list, so a call's name is what tells which version's
// interface was used.
Platform::D3D9::CallRecorder9& recorder() {
    return Seams9::instance().recorder;
}

// Runs each test body once per back end. The host is a fixture member, so it exists before the
// body makes its surfaces and batches and is destroyed after them.
template <typename Api> class ZGraphicD3DTest : public ::testing::Test {
protected:
    using Graphic = typename Api::Graphic;
    using Batch = typename Api::Batch;
    ZD3DTestHost<Api> host{64, 64, true};
    const Expected want = expected<Api>();
};

using Backends = ::testing::Types<ZD3D9Api, ZD3D8Api>;
TYPED_TEST_SUITE(ZGraphicD3DTest, Backends);

TYPED_TEST(ZGraphicD3DTest, SameDrawingOnTheVersionsOwnCalls) {
    const Expected& testWant = this->want;
    std::vector<uint32_t> pixels(16 * 16, 0xFF0000FFu);
    typename TestFixture::Graphic picture;
    // Recording has to be on before the picture is made, because the texture lock happens while
    // its pixels are uploaded. It goes off before the pixel checks, so reading back adds nothing
    // to the list.
    recorder().setEnabled(true);
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 16, 16, true, true, false, nullptr));
    picture.setTextureQuality(true);
    picture.setTextureWrap(1);
    picture.blitRect(0, 0, 16, 16, 4, 4, false, false);
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(12, ZBatch::kDynamicTransformed));
    batch.beginBatch(&picture);
    batch.blitRect(0, 0, 8, 8, 30, 30, false, false);
    batch.endBatch();
    recorder().setEnabled(false);

    int formatCalls = 0;
    // Collected in order and with repeats. The blit and the batch use the same picture, so the
    // exact comparison below also demands that the five states are sent once and not again for the
    // batch.
    std::vector<uint32_t> stage0;
    // Minus one means that no lock was seen. Zero could not serve, since it is the flag value
    // expected from Direct3D 9 and a missing lock would then pass.
    int lockedWith = -1;
    for (const RecordedCall& call : recorder().calls()) {
        // Neither version may use the other's way of selecting a vertex format.
        EXPECT_NE(call.name, std::string(testWant.name) == "D3D9" ? "SetVertexShader" : "SetFVF");
        if (call.name == testWant.vertexFormatCall)
            ++formatCalls;
        if (call.name == testWant.filterCall && call.args.at(0) == 0)
            stage0.push_back(static_cast<uint32_t>(call.args.at(1)));
        // Just the first lock counts; later ones do not overwrite its flags.
        if (call.name == testWant.textureLock && lockedWith < 0)
            lockedWith = static_cast<int>(call.args.at(1));
    }
    EXPECT_EQ(formatCalls, 2) << "one blit and one batch";
    EXPECT_EQ(stage0, testWant.filterStates);
    EXPECT_EQ(lockedWith, static_cast<int>(testWant.textureLockFlags));
    // Drawn alike: the blit and the batch's quad.
    EXPECT_EQ(this->host.pixel(4, 4) | 0xFF000000u, 0xFFFF0000u);
    // The batch's quad starts at 30 and is 8 wide, so 37 is its last pixel and 38 must still be
    // black. Alpha is forced on in these checks, which leaves colour as the thing compared.
    EXPECT_EQ(this->host.pixel(37, 37) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(this->host.pixel(38, 38) | 0xFF000000u, 0xFF000000u);
}

TYPED_TEST(ZGraphicD3DTest, TargetWithoutDepthIsDrawnWithoutDepthUnderDirect3D8) {
    const Expected& testWant = this->want;
    // Returns the depth surface for comparison by address only; the caller gets no reference to
    // it.
    auto boundDepth = [this]() {
        Platform::D3D9::Surface9* depth = nullptr;
        if constexpr (std::is_same_v<TypeParam, ZD3D8Api>) {
            depth = this->host.mDevice->boundDepthStencil();
        } else {
            // GetDepthStencilSurface adds a reference, which is given back at once so that the
            // test does not keep the surface alive. On failure there is nothing to release.
            if (this->host.mDevice->GetDepthStencilSurface(&depth) == D3D::D3D_OK)
                depth->Release();
        }
        return depth;
    };
    // Taken before a target is begun, as the address that each endRenderToTarget must bring back.
    Platform::D3D9::Surface9* backBufferDepth = boundDepth();
    ASSERT_NE(backBufferDepth, nullptr);
    typename TestFixture::Graphic plain;
    typename TestFixture::Graphic deep;
    ASSERT_TRUE(plain.makeRenderTarget(32, 32, true, true, false));
    ASSERT_TRUE(deep.makeRenderTarget(32, 32, true, true, true));

    plain.beginRenderToTarget();
    EXPECT_EQ(boundDepth() == backBufferDepth, testWant.depthKeptForTargetWithoutDepth);
    // Differing from the back buffer's surface is not enough here: another depth surface would
    // differ too, so the binding must be null.
    if (!testWant.depthKeptForTargetWithoutDepth) {
        EXPECT_EQ(boundDepth(), nullptr);
    }
    plain.endRenderToTarget();
    EXPECT_EQ(boundDepth(), backBufferDepth);

    // A target with its own depth surface binds it under both.
    deep.beginRenderToTarget();
    // Not null and not the back buffer's: together these show that the target's own depth surface
    // is bound.
    EXPECT_NE(boundDepth(), nullptr);
    EXPECT_NE(boundDepth(), backBufferDepth);
    deep.endRenderToTarget();
    EXPECT_EQ(boundDepth(), backBufferDepth);
}

TYPED_TEST(ZGraphicD3DTest, DiagnosticsCarryTheVersion) {
    const std::string prefix = std::string(this->want.name) + ": ";
    testsupport::TraceCapture traces;
    typename TestFixture::Graphic kept;
    std::vector<uint32_t> pixels(8 * 8, 0xFF00FF00u);
    ASSERT_TRUE(kept.makePictureFromArray(pixels.data(), 8, 8, true, false, false, nullptr));
    // Makes one vertex buffer creation fail. The batch still reports success but is left without a
    // device buffer, so a true result from allocateBuffer does not prove that one exists.
    Seams9::instance().failVertexBuffers = 1;
    typename TestFixture::Batch batch;
    EXPECT_TRUE(batch.allocateBuffer(30, ZBatch::kDynamicLit));
    EXPECT_EQ(batch.deviceBuffer(), nullptr);
    EXPECT_TRUE(
        traces.contains(prefix + "CreateVertexBuffer returned 0x8876017C for 30 DYNL vertices, error"));
    // Out of video memory with nothing to flush (no picture came from a file): the target fails.
    typename TestFixture::Graphic target;
    // Two failures are needed: one for the first attempt and one for the retry after flushing.
    // Each leaves its own diagnostic, checked below.
    Seams9::instance().outOfVideoMemoryTextures = 2;
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(traces.contains(prefix + "out of VRAM for render target, size 64x64"));
    EXPECT_TRUE(traces.contains(prefix + "CreateSurface (render target) returned 0x8876017C after flushing"));
    // Covers the lines not named above as well. Searching backwards from position 0 can match only
    // at the start of a line, so a prefix further in does not count.
    for (const std::string& line : traces.lines())
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
}

TEST(ZGraphicD3DLists, EachVersionKeepsItsOwnSurfacesAndBatches) {
    // Counts are compared with these starting values, not with zero, so objects that already exist
    // do not disturb the test.
    const int surfaces9 = ZGraphicD3D9::surfaces().count();
    const int batches9 = ZBatchD3D9::batches().count();
    const int surfaces8 = ZGraphicD3D::surfaces().count();
    const int batches8 = ZBatchD3D::batches().count();
    {
        // Construction alone enters an object in its version's list; no picture or buffer is made.
        // The inner scope ends before the last checks so that the destructors have taken the
        // entries out again.
        ZGraphicD3D a, b;
        ZBatchD3D batch;
        EXPECT_EQ(ZGraphicD3D::surfaces().count(), surfaces8 + 2);
        EXPECT_EQ(ZBatchD3D::batches().count(), batches8 + 1);
        EXPECT_EQ(ZGraphicD3D9::surfaces().count(), surfaces9);
        EXPECT_EQ(ZBatchD3D9::batches().count(), batches9);
        // A surface of the other version is not bound by this one.
        ZGraphicD3D9 other;
        EXPECT_EQ(ZGraphicD3D9::surfaces().count(), surfaces9 + 1);
        // The refusal shows as a batch that stays closed.
        batch.beginBatch(&other);
        EXPECT_FALSE(batch.isOpen());
    }
    EXPECT_EQ(ZGraphicD3D::surfaces().count(), surfaces8);
    EXPECT_EQ(ZBatchD3D::batches().count(), batches8);
}

} // namespace
