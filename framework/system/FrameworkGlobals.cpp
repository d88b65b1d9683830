/*
 * Defines the process-wide objects and default texts that other code reaches through extern
 * declarations. They share one translation unit, so they are constructed from top to bottom, while
 * their order against globals of other translation units is not fixed by the language. The strings
 * can be replaced at run time; the attribute sets are const.
 */
#include "framework/system/FrameworkGlobals.h"

#include "framework/math/RandomGenerator.h"
#include "framework/system/Profiler.h"

namespace {

// Collects the 95 characters from 0x20 to 0x7E. The counter ends at 127, which still fits a signed
// char, so the loop terminates.
std::string MakePrintableChars() {
    std::string chars;
    for (char c = ' '; c <= '~'; ++c)
        chars.push_back(c);
    return chars;
}

} // namespace

std::u16string gCompanyName = u"Talvern";
std::u16string gVersionString = u"1.0";
std::u16string gDefaultPropertiesPath = u"properties/default.xml";
std::u16string gSettingsPropertiesPath = u"properties/settings.xml";
std::u16string gResourcesPropertiesPath = u"properties/resources.xml";
std::u16string gProductName = u"Brevant";
std::u16string gAppDataFolderCache;
std::string gPrintableChars = MakePrintableChars();
RandomGenerator gRandom; // seeded with 4357 by its constructor
Ruba::FpsCounter gDrawFps(u"DrawFPS");
Ruba::FpsCounter gDirtyFps(u"DirtyFPS");
// The two spaces make this label 11 characters long, like the one below.
Ruba::FpsCounter gUpdateFps(u"Update  FPS");
Ruba::FpsCounter gUpdateFFps(u"UpdateF FPS");

std::u16string gDialogYesLabel = u"YES";
std::u16string gDialogNoLabel = u"NO";
std::u16string gDialogOkLabel = u"OK";
std::u16string gDialogCancelLabel = u"CANCEL";

ZLock gImageFontLock;

// Starts with running false, so ProfilerRecord drops events until ProfilerStart is called.
Profiler gProfiler;

// A const at namespace scope has internal linkage by default; the extern declarations in the
// included header are what let other files link to these sets.
const ModifierSet gSetDefaultsModifiers = {u"path", u"idprefix"};
const ModifierSet gImageModifiers = {
    u"id",         u"path",     u"nopurge",       u"noalpha",  u"alphaimage", u"variant",  u"alphagrid",
    u"noblend",    u"wrapmode", u"rows",          u"cols",     u"total",      u"anim",     u"framedelay",
    u"begindelay", u"enddelay", u"perframedelay", u"framemap", u"colorize",   u"rotation", u"mirrorx",
    u"mirrory",    u"hue",      u"scalex",        u"scaley",   u"alias"};
const ModifierSet gFontModifiers = {u"id", u"path", u"variant", u"size", u"alias"};
const ModifierSet gSoundModifiers = {u"id", u"path", u"volume", u"alias"};
const ModifierSet gMusicModifiers = {u"id", u"path", u"volume", u"forceload", u"alias"};
const ModifierSet gMovieModifiers = {u"id", u"path", u"preload", u"alias"};
