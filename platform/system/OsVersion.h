#pragma once
// The stand-in's fixed operating-system version record.
#include <string>

namespace Platform {

constexpr int kProductTypeWorkstation = 1;

struct OsVersion {
    int major = 6;
    int minor = 1;
    int build = 7601;
    std::string servicePack = "Service Pack 1";
    int productType = kProductTypeWorkstation;
};

OsVersion osVersion();

} // namespace Platform
