// An icon as a PNG file: RGBA, the palette's colours, TRANSPARENT pixels fully transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "icon_picture.h"

namespace talvex {

// Throws std::runtime_error naming the file when it cannot be written.
void writeIconPng(const std::string& path, const Picture& icon);

// The same PNG file's bytes.
std::vector<uint8_t> iconPngBytes(const Picture& icon);

}  // namespace talvex
