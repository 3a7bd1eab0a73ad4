// STUB: to be replaced by the real implementation.
#include "gridroute/route_util.h"

int CRouteUtil::RightTurnAhead(int*, int*) { return 0; }
int CRouteUtil::OnRightSide(int, int, int*, int*) { return 0; }
int CRouteUtil::OnRightSideF(float, float, int*, int*) { return 0; }
int CRouteUtil::InTriangle(int, int, int*, int*) { return 0; }
int CRouteUtil::OnLine(int, int, int*, int*) { return 0; }
int CRouteUtil::InLineSight(int, int, int*, int*) { return 0; }
int CRouteUtil::InStraightLine(int*, int*) { return 0; }
int CRouteUtil::InYrange(int, int, int*, int*) { return 0; }
int CRouteUtil::InYrangeF(float, float, int*, int*) { return 0; }
int CRouteUtil::LCM(int, int) { return 0; }
int CRouteUtil::OutOfStep(int, int, int) { return 0; }
int CRouteUtil::randnum(int) { return 0; }
int CRouteUtil::ReadjustVal(int value, int, int) { return value; }
CRouteUtil& CRouteUtil::operator=(const CRouteUtil&) { return *this; }
