/*
 * Checks the values that the framework's globals hold before a game changes them. The random check
 * needs a generator that nothing in the process has drawn from yet, and it uses up the first draw
 * itself.
 */
#include "framework/math/RandomGenerator.h"
#include "framework/system/FrameworkGlobals.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(FrameworkGlobals, DefaultsBeforeTheGameStarts) {
    // The generator has not been touched in this program: its first draw is the twister's
    // first output for 4357.
    std::mt19937 reference(4357);
    // The mask clears the top bit of the twister's 32-bit output, so a draw is expected to lie
    // between 0 and 2^31 - 1.
    EXPECT_EQ(static_cast<uint32_t>(gRandom.Next()), static_cast<uint32_t>(reference()) & 0x7FFFFFFFu);

    struct Case {
        const std::u16string& value;
        std::u16string expected;
    };
    const Case cases[] = {
        {gProductName, u"Brevant"},
        {gCompanyName, u"Talvern"},
        {gVersionString, u"1.0"},
        {gDefaultPropertiesPath, u"properties/default.xml"},
        {gSettingsPropertiesPath, u"properties/settings.xml"},
        {gResourcesPropertiesPath, u"properties/resources.xml"},
        {gAppDataFolderCache, u""},
        {gDialogYesLabel, u"YES"},
        {gDialogNoLabel, u"NO"},
        {gDialogOkLabel, u"OK"},
        {gDialogCancelLabel, u"CANCEL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected);
    // The characters from space (32) to tilde (126) number 95. The assertion stops the test before
    // front and back could read an empty string.
    ASSERT_EQ(gPrintableChars.size(), 95u);
    EXPECT_EQ(gPrintableChars.front(), ' ');
    EXPECT_EQ(gPrintableChars.back(), '~');
    EXPECT_EQ(gImageModifiers.size(), 26u);
    EXPECT_TRUE(gMusicModifiers.count(u"forceload"));
    EXPECT_FALSE(gSoundModifiers.count(u"forceload"));
    EXPECT_EQ(gSetDefaultsModifiers, (ModifierSet{u"path", u"idprefix"}));
}

} // namespace
