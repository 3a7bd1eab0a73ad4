// Where the command's help finds the description of the drawing format: the
// copy installed beside the command (share/doc/gridroute, found from where
// the running command lies), else the file in the sources.
#ifndef GRIDROUTE_TOOL_INSTALLED_DOCS_H
#define GRIDROUTE_TOOL_INSTALLED_DOCS_H

#include <string>

namespace gridroute::tool {

// The path of the installed drawing-format.md when it is there, else
// "docs/drawing-format.md of the gridroute sources".
std::string DrawingFormatDoc();

}  // namespace gridroute::tool

#endif
