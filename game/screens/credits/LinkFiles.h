#pragma once
// The link files of the credits scene: a scene object named "studio_site" may have a file
// "studio_site.url" beside the program, an INI-style text whose "URL=" line (in its
// "[InternetShortcut]" section, or before any section) names a web address.
//
// The object's name comes from a data file and becomes a file name, and the address is handed
// to the desktop: names are limited to lower-case letters, digits, '_' and '-', and only
// http and https addresses of printable ASCII without blanks are taken.
#include <string>

// A name a link file may be read for: 1 to 64 characters of [a-z0-9_-].
bool IsLinkName(const std::string& name);
// An http or https address with something after the scheme, at most 2048 characters of
// printable ASCII without blanks.
bool IsWebAddress(const std::string& url);
// The address of the link file's text; empty when it has no acceptable one.
std::string ParseLinkFile(const std::string& content);
// The address in the link file of that object name, read from the program folder; empty when
// the name is not a link name, there is no such file, or it names no acceptable address.
std::string ReadLinkFileAddress(const std::string& objectName);
