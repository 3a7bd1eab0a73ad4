// libFuzzer entry point of the interface fuzzer: the input is a sequence of
// calls on a small routing area, on the list and path nodes, and on the
// static helpers, each checked against what must hold for any input.
#include <cstddef>
#include <cstdint>

#include "area_driver.h"
#include "fuzz_input.h"
#include "node_pool.h"
#include "route_util_op.h"

namespace {

constexpr int kMaxCalls = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gridroute::fuzz;
    FuzzInput in(data, size);
    NodePool pool;
    AreaDriver driver;
    driver.NewArea(in);
    for (int call = 0; call < kMaxCalls && !in.Empty(); ++call) {
        std::uint8_t kind = in.Byte();
        if (kind < 72) {
            pool.Step(in, driver.Area());
        } else if (kind < 240) {
            driver.Step(in, pool);
        } else if (kind < 248) {
            RouteUtilOp(in);
        } else if (kind < 254) {
            driver.NewArea(in);
        } else {
            HugeAreaOp(in);
        }
        driver.CheckArea();
    }
    return 0;
}
