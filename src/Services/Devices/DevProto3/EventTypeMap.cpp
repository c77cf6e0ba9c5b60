#include "EventTypeMap.h"

#include <cstdint>
#include <random>

namespace {

// Interface VA types 15..22 by RZT VA index 0..7.
constexpr unsigned int kVaTypeByIndex[8] = {15, 20, 16, 17, 18, 22, 19, 21};

} // namespace

unsigned int Doroze2RztEventType(unsigned int type)
{
    switch (type) {
    case 2:
        return 4;
    case 3:
        return 16;
    case 6:
        return 8;
    case 12:
        return 32;
    case 13:
        return 1;
    default:
        return type;
    }
}

unsigned int Rzt2DorozeEventType(unsigned int type)
{
    switch (type) {
    case 2:
        return 13;
    case 3:
        return 2;
    case 4:
        return 6;
    case 5:
        return 3;
    case 6:
        return 12;
    default:
        return type;
    }
}

int Doroze2RztVAEventType(unsigned int type)
{
    for (int index = 0; index < 8; ++index) {
        if (kVaTypeByIndex[index] == type)
            return index;
    }
    return -1;
}

int Rzt2DorozeVAEventType(unsigned int type)
{
    return type < 8 ? int(kVaTypeByIndex[type]) : 0;
}

int getRandomNumber(int low, int high)
{
    std::random_device source("/dev/urandom");
    std::mt19937_64 engine(static_cast<uint32_t>(source()));
    return std::uniform_int_distribution<int>(low, high)(engine);
}
