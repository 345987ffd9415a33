#pragma once

// The programs' version, as project() in CMakeLists.txt sets it.

// "--version" as the only argument: writes "<programa> <versão>" to standard output and
// answers true, so that the program ends at once (a package's check, an administrator).
bool MostrouVersao(int argc, char** argv, const char* programa);
