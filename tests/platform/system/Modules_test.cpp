// Libraries loaded by name: found case-insensitively, their entry points handed out and
// callable, references counted; and the seams that make a library or an entry point missing.
#include "platform/d3d8/Direct3D8.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/system/Modules.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

// Exercises loading by name, looking up entry points in the handle, calling two of them and giving
// the references back. Which libraries and entry points count as present is state shared by the
// whole process, so the fixture resets it before and after each test; what one test makes missing
// does not reach the next. References are shared too, and a lookup works only while the library
// holds one.
class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override { resetModuleAvailability(); }
    void TearDown() override { resetModuleAvailability(); }
};

TEST_F(ModulesTest, KnownLibrariesAndTheirEntryPoints) {
    struct Case {
        const char16_t* library;
        const char* entry;
    } cases[] = {
        {u"d3d9.dll", "Direct3DCreate9"}, {u"D3D8.DLL", "Direct3DCreate8"}, {u"User32.dll", "FlashWindowEx"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The expected counts are relative to this one: two loads give before + 2, two frees give
        // before again. The refused third free also needs the count to start at 0.
        const int before = moduleReferences(c.library);
        ModuleHandle module = loadLibrary(c.library);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(loadLibrary(c.library), module) << "the same library again";
        EXPECT_EQ(moduleReferences(c.library), before + 2);
        EXPECT_NE(getProcAddress(module, c.entry), nullptr);
        EXPECT_EQ(getProcAddress(module, "NoSuchEntry"), nullptr);
        EXPECT_EQ(getProcAddress(module, nullptr), nullptr);
        EXPECT_TRUE(freeLibrary(module));
        EXPECT_TRUE(freeLibrary(module));
        EXPECT_EQ(moduleReferences(c.library), before);
        EXPECT_FALSE(freeLibrary(module)) << "no reference left to give back";
        EXPECT_EQ(getProcAddress(module, c.entry), nullptr) << "not without a reference";
    }
    EXPECT_EQ(loadLibrary(u"nosuch.dll"), nullptr);
    EXPECT_FALSE(freeLibrary(nullptr));
}

TEST_F(ModulesTest, EntryPointsCreateTheirObjects) {
    D3D9::Seams9::reset();
    ModuleHandle d3d9 = loadLibrary(u"d3d9.dll");
    ModuleHandle d3d8 = loadLibrary(u"d3d8.dll");
    ASSERT_NE(d3d9, nullptr);
    ASSERT_NE(d3d8, nullptr);
    using Create9 = D3D9::Direct3D9* (*)(uint32_t);
    using Create8 = D3D8::Direct3D8* (*)(uint32_t);
    // A lookup gives an untyped address, so the cast alone supplies the signature; nothing checks
    // that it matches the function behind the name.
    const auto create9 = reinterpret_cast<Create9>(getProcAddress(d3d9, "Direct3DCreate9"));
    const auto create8 = reinterpret_cast<Create8>(getProcAddress(d3d8, "Direct3DCreate8"));
    D3D9::Direct3D9* object9 = create9(32);
    D3D8::Direct3D8* object8 = create8(220);
    ASSERT_NE(object9, nullptr);
    ASSERT_NE(object8, nullptr);
    // The number is checked by each library for itself: 32 makes an object in d3d9 but null in
    // d3d8, which takes 220.
    EXPECT_EQ(create8(32), nullptr);
    // Objects go before the references to their libraries, the order a real library needs, whose
    // code must still be loaded when Release runs.
    object9->Release();
    object8->Release();
    freeLibrary(d3d9);
    freeLibrary(d3d8);
}

TEST_F(ModulesTest, MissingLibrariesAndEntryPoints) {
    // Switched off as "D3D9.dll" and then missing as "d3d9.dll": the seam ignores case just as
    // loading does, and leaves d3d8 alone.
    setModuleAvailable(u"D3D9.dll", false);
    EXPECT_EQ(loadLibrary(u"d3d9.dll"), nullptr);
    EXPECT_NE(loadLibrary(u"d3d8.dll"), nullptr);
    freeLibrary(loadLibrary(u"d3d8.dll"));
    freeLibrary(loadLibrary(u"d3d8.dll"));

    setExportAvailable(u"d3d8.dll", "Direct3DCreate8", false);
    ModuleHandle d3d8 = loadLibrary(u"d3d8.dll");
    ASSERT_NE(d3d8, nullptr);
    EXPECT_EQ(getProcAddress(d3d8, "Direct3DCreate8"), nullptr);
    // Availability is looked at on each lookup, so the handle already held finds the entry again
    // without a new load.
    setExportAvailable(u"d3d8.dll", "Direct3DCreate8", true);
    EXPECT_NE(getProcAddress(d3d8, "Direct3DCreate8"), nullptr);
    freeLibrary(d3d8);

    resetModuleAvailability();
    ModuleHandle d3d9 = loadLibrary(u"d3d9.dll");
    EXPECT_NE(d3d9, nullptr);
    freeLibrary(d3d9);
}

} // namespace
