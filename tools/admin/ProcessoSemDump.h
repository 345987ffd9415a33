#pragma once

// While one of these lives the process cannot be dumped: no core file, and no other process
// of the same user may trace it or read its memory. For the time a secret is in memory.
// They may end in any order; the last one gives back what the process had before the first.
class ProcessoSemDump {
public:
    ProcessoSemDump();
    ~ProcessoSemDump();
    ProcessoSemDump(const ProcessoSemDump&) = delete;
    ProcessoSemDump& operator=(const ProcessoSemDump&) = delete;
};
