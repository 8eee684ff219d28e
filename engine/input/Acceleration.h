#pragma once

namespace pk {

// One accelerometer sample in g, with the host's timestamp in seconds.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

} // namespace pk
