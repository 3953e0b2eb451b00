/*
 * Makes and releases one GL object for its owner, tied to the generation of the device that made
 * it.
 */
#include "engine/render/GpuName.h"

#include "engine/base/Error.h"
#include "engine/render/Device.h"
#include "engine/render/Gl.h"

namespace engine {

uint32_t GpuName::Create() {
  if (!Device::Get()) Fail("there is no graphics device");
  GLuint name = 0;
  switch (kind_) {
    case kTexture:
      glGenTextures(1, &name);
      break;
    case kBuffer:
      glGenBuffers(1, &name);
      break;
    case kVertexArray:
      glGenVertexArrays(1, &name);
      break;
    case kFramebuffer:
      glGenFramebuffers(1, &name);
      break;
    case kProgram:
      name = glCreateProgram();
      break;
  }
  if (!name) Fail("the graphics device made no object (GL error {:#x})", glGetError());
  // GL may give the same number again in a new context, so the number alone would not tell which
  // device it belongs to.
  generation_ = Device::Generation();
  return name_ = name;
}

void GpuName::Reset() {
  // Makes a second call harmless.
  if (!name_) return;
  Device::Forget(kind_, name_, generation_);
  name_ = 0;
}

}  // namespace engine
