// gridroute: routes the streams of a block diagram drawing from a file with
// the gridroute library, and writes the routes as JSON and as a picture.
#include <gridroute/version.h>

#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "command/command_line.h"
#include "command/installed_docs.h"
#include "command/route_command.h"

int main(int argc, char** argv) {
    using gridroute::tool::CommandLine;
    // Past a file size limit (ulimit -f) a write fails with "File too
    // large" and is reported as any write error, rather than stopping the
    // command with its temporary files left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const CommandLine line = gridroute::tool::ParseCommandLine(
            std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
        switch (line.action) {
            case CommandLine::Action::Route:
                return gridroute::tool::RunRouteCommand(line.route);
            case CommandLine::Action::Help:
                std::fputs(gridroute::tool::HelpText(gridroute::tool::DrawingFormatDoc()).c_str(),
                           stdout);
                return gridroute::tool::kExitSuccess;
            case CommandLine::Action::Version:
                std::printf("gridroute %s\n", GRIDROUTE_VERSION_STRING);
                return gridroute::tool::kExitSuccess;
            case CommandLine::Action::Mistake:
                break;
        }
        std::fprintf(stderr, "gridroute: error: %s\n", line.message.c_str());
    } catch (const std::bad_alloc&) {
        std::fputs("gridroute: error: not enough memory\n", stderr);
    }
    return gridroute::tool::kExitBadInput;
}
