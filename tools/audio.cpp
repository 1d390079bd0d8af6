#include "generator.h"

void GenerateAudio(const std::string&) {}
