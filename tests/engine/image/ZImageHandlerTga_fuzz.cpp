/*
 * Passes each libFuzzer input to decodePicture under a .tga file name.
 */
#include "ImageFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzing::decodePicture("picture.tga", data, size);
}
