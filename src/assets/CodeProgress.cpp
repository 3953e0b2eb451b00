/*
 * Lets scripts build a progress sink through reflection and report sizes to it, which are either
 * logged or handed to the delegate.
 */
#include "assets/CodeProgress.h"

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"

namespace pz::framework {

void CodeProgress::Reflect(engine::Class<CodeProgress>& type) {
  type.Constructor<ProgressDelegate>()
      .Field("totalSize", &CodeProgress::totalSize)
      .Field("m_ProgressDelegate", &CodeProgress::m_ProgressDelegate)
      .Method("SetProgress", &CodeProgress::SetProgress)
      .Method("SetProgressPercent", &CodeProgress::SetProgressPercent);
}

void CodeProgress::SetProgress(int64_t inSize, int64_t outSize) const {
  // Does not reach the delegate; a caller that wants it told uses SetProgressPercent.
  engine::Log::Info("inSize, outSize, totalSize{}-{}-{}", inSize, outSize, totalSize);
}

void CodeProgress::SetProgressPercent(int64_t fileSize, int64_t processSize) const {
  if (m_ProgressDelegate) m_ProgressDelegate(fileSize, processSize);
}

}  // namespace pz::framework
