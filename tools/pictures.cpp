#include "archive_writer.h"
#include "generator.h"

void GeneratePictures(const std::string& dir) {
    for (const char* a : {"hlavnimenu", "staleobr", "figury", "novahra", "loadsave", "sachovnice"})
        ArchiveWriter().Write(dir + "/video/" + a + ".dxg");
}
