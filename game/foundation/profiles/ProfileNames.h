#pragma once
// Profile names are kept in profiles.xml as their 16-bit code units in decimal, each followed
// by one blank ("Ann" is "65 110 110 "), so that any name survives the single-byte file.
#include <string>

std::string EncodeProfileName(const std::u16string& name);
// Words that are no number give the code unit 0; each value keeps its low 16 bits.
std::u16string DecodeProfileName(const std::string& codes);
