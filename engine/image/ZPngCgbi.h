#pragma once
// The CgBI form of PNG: a "CgBI" chunk before the header, image data compressed as raw
// deflate without the zlib wrapper, colours stored blue-green-red with premultiplied alpha.
// A stock PNG library refuses it, so such a file is rewritten as a plain PNG first (same
// chunks, the data given its zlib wrapper back); the caller then fixes the colour order.
#include <cstddef>
#include <string>
#include <vector>

namespace ZPngCgbi {

// True when the first chunk after the signature is named "CgBI".
bool isCgbi(const unsigned char* data, size_t size);

// Builds a standard PNG stream from a CgBI one. On failure error names the reason.
bool toStandardPng(const unsigned char* data, size_t size, std::vector<unsigned char>& out,
                   std::string& error);

} // namespace ZPngCgbi
