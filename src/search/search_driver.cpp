// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

void RoutingArea::InstallEndPoints(int, int, int, int) {}
void RoutingArea::InstallStructs() {}
void RoutingArea::DeleteStructs() {}
void RoutingArea::AddPathToPaths(Path*) {}
int RoutingArea::IsSolutionPath(Path*) { return 0; }
void RoutingArea::GetSolutionPath(int, int& numPoints, int*, int*, int*) { numPoints = 0; }
