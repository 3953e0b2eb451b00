#pragma once

namespace minigames {

/// The mini-games' components: the shared countdown and the seven games.
void RegisterMinigameTypes();

}  // namespace minigames
