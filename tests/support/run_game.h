#pragma once
// The game run in a child process of its own, as a tester would start it: its exit code (128 plus the
// signal's number when a signal ended it). `inChild` runs in the child first (to set its environment).
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/host/host.h"

inline int RunGameInChild(const std::vector<std::string>& args, const std::function<void()>& inChild = {}) {
    const pid_t child = fork();
    if (child == 0) {
        if (inChild) inChild();
        std::vector<char*> argv{const_cast<char*>("voltrover")};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        engine::HostConfig config;
        config.firstScene = "Splash";
        _exit(engine::RunHost(static_cast<int>(argv.size()), argv.data(), config));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
