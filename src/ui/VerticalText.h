#pragma once

#include <string>
#include <vector>

#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"

namespace pz::framework {

/// Redraws the text beside it in columns: each laid-out line becomes a column, the first at the right, and its
/// characters run from top to bottom, upright.
///
/// Expects the text's pivot at its centre and its size delta equal to its size, so that the first column sits half
/// a font size inside the right edge and the first row half a font size below the top.
class VerticalText final : public engine::BaseMeshEffect {
 public:
  static void Reflect(engine::Class<VerticalText>& type);

  /// Cuts the string into columns of `_lineCount` UTF-16 units, when that is above 0, and shows it.
  void setText(const std::string& value);
  void ModifyMesh(engine::VertexHelper& mesh) override;

  /// Between the characters of a column, in font sizes.
  float spacing = 1;
  int _lineCount = 0;
  // Computed at each mesh pass.
  float lineSpacing = 1;
  float textSpacing = 1;
  float xOffset = 0;
  float yOffset = 0;

 private:
  void Awake() override;

  engine::Handle<engine::Text> text_;
  std::vector<std::string> subStrList_;
};

}  // namespace pz::framework
