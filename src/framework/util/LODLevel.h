/*
 * Three ordered levels, from LOW at 0 to High at 2.
 */
#pragma once

enum class LODLevel { LOW = 0, Mid = 1, High = 2 };
