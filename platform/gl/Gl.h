/*
 * Declares the fixed-function calls for state, matrices, client arrays, textures, read-back and
 * lighting. The functions live in a namespace with C++ linkage, so their names do not clash with
 * the system's own gl symbols at link time. Nearly all of them set state that stays in force in
 * the current context, and glDrawArrays then uses whatever matrices, arrays and textures were set
 * last.
 */
#pragma once
// The OpenGL 1.x entry points the engine calls directly, as the system library exports them
// on the desktop platform. They reach the driver of the context that is current on the
// calling thread (see Wgl.h); without a current context they do nothing and read zeros.
#include "platform/gl/GlTypes.h"

namespace Platform::GL {

void glEnable(GLenum capability);
void glDisable(GLenum capability);
GLboolean glIsEnabled(GLenum capability);
void glBlendFunc(GLenum source, GLenum destination);
void glShadeModel(GLenum mode);
void glHint(GLenum target, GLenum mode);
void glDepthMask(GLboolean flag);
void glFrontFace(GLenum mode);
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glClearDepth(GLdouble depth);
// The scissor box and the depth mask apply here too: with glDepthMask off, the depth buffer keeps
// its old content.
void glClear(GLbitfield mask);
void glFlush();
void glFinish();
// Reading an error also clears it, so a stale one must be read away before checking a particular
// call.
GLenum glGetError();
const GLubyte* glGetString(GLenum name);
void glGetIntegerv(GLenum name, GLint* values);
void glGetFloatv(GLenum name, GLfloat* values);

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);

// The chosen stack stays selected for all matrix calls that follow, including push and pop.
void glMatrixMode(GLenum mode);
void glLoadIdentity();
void glLoadMatrixf(const GLfloat* matrix);
void glMultMatrixf(const GLfloat* matrix);
// Multiplies the current matrix instead of replacing it, so load the identity first for a plain
// projection.
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearValue,
             GLdouble farValue);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glRotatef(GLfloat angleDegrees, GLfloat x, GLfloat y, GLfloat z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
void glPushMatrix();
void glPopMatrix();

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glEnableClientState(GLenum array);
void glDisableClientState(GLenum array);
// Stride 0 means tightly packed, so 3 floats step 12 bytes. The pointer is kept, not the data,
// which must stay valid until the draw.
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer);
void glNormalPointer(GLenum type, GLsizei stride, const void* pointer);
void glDrawArrays(GLenum mode, GLint first, GLsizei count);

void glGenTextures(GLsizei count, GLuint* textures);
void glDeleteTextures(GLsizei count, const GLuint* textures);
void glBindTexture(GLenum target, GLuint texture);
void glTexParameteri(GLenum target, GLenum name, GLint value);
void glTexEnvi(GLenum target, GLenum name, GLint value);
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels);
void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void* pixels);
void glGetTexLevelParameteriv(GLenum target, GLint level, GLenum name, GLint* value);
// Rows are aligned to 4 bytes by default: a 3-pixel RGB row of 9 bytes takes up 12.
void glPixelStorei(GLenum name, GLint value);
void glReadBuffer(GLenum mode);
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);

void glLightfv(GLenum light, GLenum name, const GLfloat* values);
void glLightf(GLenum light, GLenum name, GLfloat value);
void glLightModelfv(GLenum name, const GLfloat* values);
void glMaterialfv(GLenum face, GLenum name, const GLfloat* values);

} // namespace Platform::GL
