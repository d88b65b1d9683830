/*
 * Gives the back end its OpenGL vocabulary without a system OpenGL header: aliases for the scalar
 * types, typed constants for the enumerants and pointer types for calling extension entry points.
 * Nothing here runs or keeps state. The constants are real names inside Platform::GL, so a header
 * that defines the same names as macros must not come before this one: the macro would replace the
 * name in its own declaration, which would then not compile.
 */
#pragma once
// Our own declarations of the OpenGL types and numbers the engine's OpenGL back end uses:
// the values are the ones every OpenGL implementation agrees on, so they can be handed to
// the driver as they stand. Entry points that come from extensions are reached through
// wglGetProcAddress (Wgl.h) and called through the pointer types at the end of this file.
#include <cstddef>
#include <cstdint>

namespace Platform::GL {

using GLenum = unsigned int;
using GLbitfield = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLfloat = float;
using GLdouble = double;
using GLubyte = unsigned char;
using GLsizeiptr = std::ptrdiff_t;

// Buffers and clears.
constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x00000100;
// The clear masks are single bits joined with a bitwise or: colour and depth together are
// 0x00004000 | 0x00000100 = 0x00004100.
constexpr GLbitfield GL_COLOR_BUFFER_BIT = 0x00004000;
constexpr GLenum GL_FRONT = 0x0404;
constexpr GLenum GL_BACK = 0x0405;

// Primitives.
constexpr GLenum GL_POINTS = 0x0000;
constexpr GLenum GL_LINES = 0x0001;
constexpr GLenum GL_TRIANGLES = 0x0004;
// A strip of n vertices stands for n - 2 triangles: 5 vertices give 3 triangles, for which
// GL_TRIANGLES needs 9 vertices.
constexpr GLenum GL_TRIANGLE_STRIP = 0x0005;
constexpr GLenum GL_QUADS = 0x0007;

// Blend factors.
constexpr GLenum GL_ZERO = 0;
// Numbers are unique only within their use: GL_ONE equals GL_LINES, and GL_ZERO equals GL_POINTS
// and GL_NO_ERROR. All are plain unsigned int, so the compiler does not notice a blend factor
// passed as a draw mode.
constexpr GLenum GL_ONE = 1;
constexpr GLenum GL_SRC_COLOR = 0x0300;
constexpr GLenum GL_ONE_MINUS_SRC_COLOR = 0x0301;
constexpr GLenum GL_SRC_ALPHA = 0x0302;
constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum GL_DST_ALPHA = 0x0304;
constexpr GLenum GL_ONE_MINUS_DST_ALPHA = 0x0305;
constexpr GLenum GL_DST_COLOR = 0x0306;
constexpr GLenum GL_ONE_MINUS_DST_COLOR = 0x0307;
constexpr GLenum GL_SRC_ALPHA_SATURATE = 0x0308;

// Capabilities switched with glEnable and glDisable.
constexpr GLenum GL_CULL_FACE = 0x0B44;
constexpr GLenum GL_LIGHTING = 0x0B50;
constexpr GLenum GL_COLOR_MATERIAL = 0x0B57;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLenum GL_BLEND = 0x0BE2;
constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
constexpr GLenum GL_TEXTURE_2D = 0x0DE1;
constexpr GLenum GL_TEXTURE_RECTANGLE = 0x84F5;
constexpr GLenum GL_FRAGMENT_PROGRAM_ARB = 0x8804;
// Light n is GL_LIGHT0 + n, so the third light is 0x4002.
constexpr GLenum GL_LIGHT0 = 0x4000;

// Faces, shading and hints.
constexpr GLenum GL_CW = 0x0900;
constexpr GLenum GL_CCW = 0x0901;
constexpr GLenum GL_FLAT = 0x1D00;
constexpr GLenum GL_SMOOTH = 0x1D01;
constexpr GLenum GL_PERSPECTIVE_CORRECTION_HINT = 0x0C50;
constexpr GLenum GL_NICEST = 0x1102;

// Matrices.
constexpr GLenum GL_MODELVIEW = 0x1700;
constexpr GLenum GL_PROJECTION = 0x1701;

// Strings and numbers.
constexpr GLenum GL_VENDOR = 0x1F00;
constexpr GLenum GL_RENDERER = 0x1F01;
constexpr GLenum GL_VERSION = 0x1F02;
constexpr GLenum GL_EXTENSIONS = 0x1F03;
constexpr GLenum GL_MAX_TEXTURE_SIZE = 0x0D33;
// A query for this or for GL_SCISSOR_BOX writes four integers (x, y, width, height), so the caller
// must pass room for four.
constexpr GLenum GL_VIEWPORT = 0x0BA2;
constexpr GLenum GL_SCISSOR_BOX = 0x0C10;
constexpr GLenum GL_TEXTURE_BINDING_2D = 0x8069;
constexpr GLenum GL_TEXTURE_BINDING_RECTANGLE = 0x84F6;
// The answer is an enumerant, not an index: with the second stage active it is 0x84C1, and
// subtracting GL_TEXTURE0 (0x84C0) gives 1.
constexpr GLenum GL_ACTIVE_TEXTURE = 0x84E0;
// Draw and read bindings are separate state, so code that saves and restores the framebuffer has
// to query both.
constexpr GLenum GL_DRAW_FRAMEBUFFER_BINDING = 0x8CA6;
constexpr GLenum GL_READ_FRAMEBUFFER_BINDING = 0x8CAA;
constexpr GLenum GL_RENDERBUFFER_BINDING = 0x8CA7;
constexpr GLenum GL_CURRENT_COLOR = 0x0B00;
constexpr GLenum GL_BLEND_SRC = 0x0BE1;
constexpr GLenum GL_BLEND_DST = 0x0BE0;
constexpr GLenum GL_NO_ERROR = 0;

// Pixel storage and formats.
constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
constexpr GLenum GL_PACK_ALIGNMENT = 0x0D05;
constexpr GLenum GL_RGB = 0x1907;
constexpr GLenum GL_RGBA = 0x1908;
constexpr GLenum GL_RGB8 = 0x8051;
constexpr GLenum GL_RGBA8 = 0x8058;
constexpr GLenum GL_DEPTH_COMPONENT16 = 0x81A5;
constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
constexpr GLenum GL_FLOAT = 0x1406;

// Texture parameters.
constexpr GLenum GL_TEXTURE_WIDTH = 0x1000;
constexpr GLenum GL_TEXTURE_HEIGHT = 0x1001;
constexpr GLenum GL_TEXTURE_INTERNAL_FORMAT = 0x1003;
constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
constexpr GLenum GL_TEXTURE_WRAP_S = 0x2802;
constexpr GLenum GL_TEXTURE_WRAP_T = 0x2803;
constexpr GLenum GL_NEAREST = 0x2600;
constexpr GLenum GL_LINEAR = 0x2601;
// The mipmap filters are valid for GL_TEXTURE_MIN_FILTER only; the magnification filter takes
// GL_NEAREST or GL_LINEAR.
constexpr GLenum GL_NEAREST_MIPMAP_NEAREST = 0x2700;
constexpr GLenum GL_LINEAR_MIPMAP_LINEAR = 0x2703;
constexpr GLenum GL_REPEAT = 0x2901;
constexpr GLenum GL_CLAMP_TO_EDGE = 0x812F;
constexpr GLenum GL_MIRRORED_REPEAT = 0x8370;

// Texture environment (the combiner of the masked blit).
constexpr GLenum GL_TEXTURE_ENV = 0x2300;
constexpr GLenum GL_TEXTURE_ENV_MODE = 0x2200;
constexpr GLenum GL_MODULATE = 0x2100;
constexpr GLenum GL_REPLACE = 0x1E01;
constexpr GLenum GL_COMBINE = 0x8570;
constexpr GLenum GL_COMBINE_RGB = 0x8571;
constexpr GLenum GL_COMBINE_ALPHA = 0x8572;
constexpr GLenum GL_SOURCE0_RGB = 0x8580;
constexpr GLenum GL_SOURCE0_ALPHA = 0x8588;
constexpr GLenum GL_SOURCE1_ALPHA = 0x8589;
constexpr GLenum GL_OPERAND0_RGB = 0x8590;
constexpr GLenum GL_OPERAND0_ALPHA = 0x8598;
constexpr GLenum GL_OPERAND1_ALPHA = 0x8599;
constexpr GLenum GL_PREVIOUS = 0x8578;
constexpr GLenum GL_TEXTURE = 0x1702;
constexpr GLenum GL_TEXTURE0 = 0x84C0;
constexpr GLenum GL_TEXTURE1 = 0x84C1;

// Client arrays.
constexpr GLenum GL_VERTEX_ARRAY = 0x8074;
constexpr GLenum GL_NORMAL_ARRAY = 0x8075;
constexpr GLenum GL_COLOR_ARRAY = 0x8076;
constexpr GLenum GL_TEXTURE_COORD_ARRAY = 0x8078;

// Lights and materials.
constexpr GLenum GL_AMBIENT = 0x1200;
constexpr GLenum GL_DIFFUSE = 0x1201;
constexpr GLenum GL_SPECULAR = 0x1202;
// A light's position is transformed by the modelview matrix current when it is set, so that matrix
// has to be loaded first.
constexpr GLenum GL_POSITION = 0x1203;
// Light is scaled by 1 / (c + l*d + q*d*d) at distance d: with c = 1, l = 0 and q = 0.25, a vertex
// 2 away gets half of it.
constexpr GLenum GL_CONSTANT_ATTENUATION = 0x1207;
constexpr GLenum GL_LINEAR_ATTENUATION = 0x1208;
constexpr GLenum GL_QUADRATIC_ATTENUATION = 0x1209;
constexpr GLenum GL_LIGHT_MODEL_AMBIENT = 0x0B53;

// Buffer objects and fragment programs (extension entry points).
constexpr GLenum GL_ARRAY_BUFFER_ARB = 0x8892;
constexpr GLenum GL_STATIC_DRAW_ARB = 0x88E4;
constexpr GLenum GL_PROGRAM_FORMAT_ASCII_ARB = 0x8875;

// Pointer types of the extension entry points the back end fetches with wglGetProcAddress.
using PfnActiveTexture = void (*)(GLenum texture);
using PfnClientActiveTexture = void (*)(GLenum texture);
using PfnMultiTexCoord2f = void (*)(GLenum texture, GLfloat s, GLfloat t);
using PfnGenBuffers = void (*)(GLsizei count, GLuint* buffers);
using PfnBindBuffer = void (*)(GLenum target, GLuint buffer);
using PfnBufferData = void (*)(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
using PfnDeleteBuffers = void (*)(GLsizei count, const GLuint* buffers);
using PfnProgramString = void (*)(GLenum target, GLenum format, GLsizei length, const void* text);
using PfnBindProgram = void (*)(GLenum target, GLuint program);
using PfnGenPrograms = void (*)(GLsizei count, GLuint* programs);
using PfnDeletePrograms = void (*)(GLsizei count, const GLuint* programs);
using PfnProgramLocalParameter4f = void (*)(GLenum target, GLuint index, GLfloat x, GLfloat y, GLfloat z,
                                            GLfloat w);

} // namespace Platform::GL
