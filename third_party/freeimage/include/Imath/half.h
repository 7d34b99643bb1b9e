// Small stand-in for Imath's half type: FreeImage's TIFF loader only sets the raw
// 16 bits of an IEEE 754 binary16 sample and reads it back as a float.
#ifndef ZIL_FREEIMAGE_IMATH_HALF_H
#define ZIL_FREEIMAGE_IMATH_HALF_H

#include <stdint.h>
#include <string.h>

class half {
public:
    half() : bits_(0) {}

    unsigned short bits() const { return bits_; }
    void setBits(unsigned short bits) { bits_ = bits; }

    operator float() const { return toFloat(bits_); }

private:
    static float toFloat(uint16_t h) {
        const uint32_t sign = (uint32_t)(h & 0x8000u) << 16;
        uint32_t exponent = (h >> 10) & 0x1fu;
        uint32_t mantissa = h & 0x3ffu;
        uint32_t f;
        if (exponent == 0) {
            if (mantissa == 0) {
                f = sign; // signed zero
            } else {
                // subnormal half: normalise it, every one of them is a normal float
                exponent = 127 - 15 + 1;
                while ((mantissa & 0x400u) == 0) {
                    mantissa <<= 1;
                    --exponent;
                }
                mantissa &= 0x3ffu;
                f = sign | (exponent << 23) | (mantissa << 13);
            }
        } else if (exponent == 0x1fu) {
            f = sign | 0x7f800000u | (mantissa << 13); // infinity or NaN
        } else {
            f = sign | ((exponent + 127 - 15) << 23) | (mantissa << 13);
        }
        float out;
        memcpy(&out, &f, sizeof out);
        return out;
    }

    uint16_t bits_;
};

#endif
