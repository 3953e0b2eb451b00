-- What this version of the game says about itself, as the update to 1.1.0 brings it.
return {
  version = "1.1.0",
  text = "The harvest festival has come to the valley: the square is hung with lanterns until dawn.",
}
