-- What this version of the game says about itself. An update replaces this module.
return {
  version = "1.0.0",
  text = "The valley is quiet. The lanterns are lit for the night.",
}
