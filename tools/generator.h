// The parts of the asset generator. Each writes its files below the game folder `dir`.
#pragma once

#include <string>

void GeneratePictures(const std::string& dir); // video/*.dxg
void GenerateAudio(const std::string& dir);    // Zvuky/*.wav and Midy/song01..06.mid
