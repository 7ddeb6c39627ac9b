#pragma once
// Runs the tollrace executable as a user does, for the tests of whole runs.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tollrace_run {

struct RunResult {
    int exitCode;
    std::string output;  // stdout and stderr
};

// Runs the game with `args` (no shell: the words go to the program as they are).
inline RunResult Tollrace(const std::vector<std::string>& args) {
    auto out = std::filesystem::temp_directory_path() / ("tollrace-run-" + std::to_string(getpid()) + ".txt");
    pid_t child = fork();
    if (child == 0) {
        alarm(120);  // a run that blocks (on a FIFO, say) ends as a failure, not a hung test
        FILE* f = std::fopen(out.c_str(), "w");
        dup2(fileno(f), 1);
        dup2(fileno(f), 2);
        std::vector<char*> argv{const_cast<char*>(TOLLRACE_BINARY)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TOLLRACE_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

inline std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tollrace-" + std::to_string(getpid()) + "-" + name);
}

inline std::string Content(const std::string& relative) {
    return std::string(std::getenv("TOLLRACE_CONTENT")) + "/" + relative;
}

}  // namespace tollrace_run

using namespace tollrace_run;
