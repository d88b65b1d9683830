// Every C++ file of ours is compiled with this header included first (-include, in every tree:
// batched or not, release, sanitizer and coverage), so each file reads the same standard
// library declarations whether it is compiled alone or after other files in a batch. The
// files-compile-alone check reads it precompiled once per set of flags instead of once per file,
// where it was the larger part of a file's check. These are the headers most of our files use;
// the heavier ones only some files need (files, streams, threads, clocks, random numbers) stay
// with the files that include them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
