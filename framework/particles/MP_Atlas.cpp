/*
 * Keeps the size and picture name that derived atlases work with.
 */
#include "framework/particles/MP_Atlas.h"

MP_Atlas::MP_Atlas(int width, int height, const char* file) : width_(width), height_(height), file_(file) {}
