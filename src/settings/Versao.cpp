#include "settings/Versao.h"

#include <cstdio>
#include <cstring>

bool MostrouVersao(int argc, char** argv, const char* programa) {
    if (argc != 2 || std::strcmp(argv[1], "--version") != 0) return false;
    std::printf("%s %s\n", programa, VOZER_VERSAO);
    return true;
}
