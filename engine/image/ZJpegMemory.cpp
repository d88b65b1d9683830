#include "engine/image/ZJpegMemory.h"

#include <jerror.h>

#include <algorithm>
#include <cstdio>

namespace {

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct MemorySource {
    jpeg_source_mgr pub;
    const JOCTET* data;
    size_t size;
};

void initSource(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<MemorySource*>(cinfo->src);
    source->pub.next_input_byte = source->data;
    source->pub.bytes_in_buffer = source->size;
}

boolean fillInputBuffer(j_decompress_ptr cinfo) {
    std::fprintf(stderr, "jmem_src: fill_input_buffer: should not be called.\n");
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

// The library skips only the rest of a marker segment, whose length field is 16 bits. A
// larger request is held to that, so the refills below, two bytes each, always come to an end.
constexpr long kLongestSkip = 65535;

void skipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0)
        return;
    count = std::min(count, kLongestSkip);
    jpeg_source_mgr* source = cinfo->src;
    // Past the end the data is used up: each refill supplies the end-of-image code again.
    while (static_cast<size_t>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        fillInputBuffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void termSource(j_decompress_ptr) {}

struct MemoryDestination {
    jpeg_destination_mgr pub;
    std::vector<unsigned char>* buffer;
};

constexpr size_t kInitialDestination = 65536;

void initDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    if (!destination->buffer) {
        std::fprintf(stderr, "jmem_dest: init_destination: buffer not allocated\n");
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    destination->buffer->resize(kInitialDestination);
    destination->pub.next_output_byte = destination->buffer->data();
    destination->pub.free_in_buffer = destination->buffer->size();
}

// The whole buffer is full: grow it and carry on after the bytes already written.
boolean emptyOutputBuffer(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    std::vector<unsigned char>& buffer = *destination->buffer;
    const size_t used = buffer.size();
    buffer.resize(used * 2);
    destination->pub.next_output_byte = buffer.data() + used;
    destination->pub.free_in_buffer = buffer.size() - used;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo) {
    auto* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    const size_t count = destination->buffer->size() - destination->pub.free_in_buffer;
    destination->buffer->resize(count);
    // Every successful encode ends here and says how many bytes it wrote, on the standard error
    // stream with the destination's other messages.
    std::fprintf(stderr, "jmem_dest: term_destination: datacount %li\n", static_cast<long>(count));
}

} // namespace

void jpeg_memory_src(j_decompress_ptr cinfo, const unsigned char* data, size_t size) {
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    auto* source = reinterpret_cast<MemorySource*>(cinfo->src);
    source->pub.init_source = initSource;
    source->pub.fill_input_buffer = fillInputBuffer;
    source->pub.skip_input_data = skipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = termSource;
    source->pub.next_input_byte = nullptr;
    source->pub.bytes_in_buffer = 0;
    source->data = data;
    source->size = size;
}

void jpeg_memory_dest(j_compress_ptr cinfo, std::vector<unsigned char>* buffer) {
    if (!buffer) {
        std::fprintf(stderr, "jpeg_memory_dest: memory buffer needs to be allocated\n");
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemoryDestination)));
    }
    auto* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    destination->pub.init_destination = initDestination;
    destination->pub.empty_output_buffer = emptyOutputBuffer;
    destination->pub.term_destination = termDestination;
    destination->buffer = buffer;
}
