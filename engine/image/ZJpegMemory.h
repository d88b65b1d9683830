#pragma once
// libjpeg source and destination managers over memory.
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

// Reads the compressed data from memory. Running out of data is a premature end: the
// library is given an end-of-image code and a warning, with a line on the standard error
// stream, at every refill; a skip past the end refills until what is left covers it.
void jpeg_memory_src(j_decompress_ptr decompressor, const unsigned char* data, size_t size);

// Writes the compressed data into a growing buffer, which holds exactly the compressed
// bytes once compression has finished. The buffer must outlive the compressor.
void jpeg_memory_dest(j_compress_ptr compressor, std::vector<unsigned char>* buffer);
