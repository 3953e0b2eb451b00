#pragma once

// GL ES 3.0 and nothing later, so that what runs here runs on every phone that the client supports.
#include <GLES3/gl3.h>
