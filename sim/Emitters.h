// The transmitters of the simulated air. Each answers one question: how much
// power (mW) a receiver filter of a given bandwidth, centred at a frequency,
// collects from it at a time. Times are seconds on the board's clock.
#pragma once

#include <cstdint>
#include <string>

namespace tq::sim {

class IEmitter {
public:
    virtual ~IEmitter() = default;
    virtual double PowerMw(double freqMHz, double rbwMHz, double timeS) const = 0;
    virtual std::string Describe() const = 0;
};

// Power of a signal with a Gaussian spectrum (standard deviation widthMHz)
// seen through a Gaussian filter of noise bandwidth rbwMHz, offset by deltaMHz.
double GaussianPowerMw(double totalMw, double widthMHz, double rbwMHz, double deltaMHz);

double DbmToMw(double dBm);
double MwToDbm(double mW);

// A Wi-Fi access point: a 20 MHz OFDM channel with its skirts, on the air in
// bursts of about a millisecond with a given duty.
class CWifiAccessPoint : public IEmitter {
public:
    CWifiAccessPoint(const char* channelName, double centreMHz, double powerDbm, double duty,
                     uint64_t seed);
    double PowerMw(double freqMHz, double rbwMHz, double timeS) const override;
    std::string Describe() const override;

private:
    const char* ChannelName;
    double CentreMHz;
    double PowerDbm;
    double FlatMwPerMHz;
    double Duty;
    uint64_t Seed;
};

// A Bluetooth-like hopper: 1 MHz wide, 79 channels from 2402 MHz, a new
// channel every 625 us, idle in some slots.
class CBluetoothHopper : public IEmitter {
public:
    CBluetoothHopper(double powerDbm, uint64_t seed);
    double PowerMw(double freqMHz, double rbwMHz, double timeS) const override;
    std::string Describe() const override;

private:
    double TotalMw;
    uint64_t Seed;
};

// A microwave oven: the magnetron runs on one half of each 50 Hz mains cycle,
// its frequency drifting from 2450 to 2460 MHz across the half cycle.
class CMicrowaveOven : public IEmitter {
public:
    CMicrowaveOven(double powerDbm, uint64_t seed);
    double PowerMw(double freqMHz, double rbwMHz, double timeS) const override;
    std::string Describe() const override;

private:
    double TotalMw;
    uint64_t Seed;
};

// A narrow frequency hopper in the 900 MHz band: 50 channels 500 kHz apart
// from 903 MHz, 25 kHz wide, 50 ms on each.
class CNarrowHopper : public IEmitter {
public:
    CNarrowHopper(double powerDbm, uint64_t seed);
    double PowerMw(double freqMHz, double rbwMHz, double timeS) const override;
    std::string Describe() const override;

private:
    double TotalMw;
    uint64_t Seed;
};

// An unmodulated carrier that never goes away.
class CCarrier : public IEmitter {
public:
    CCarrier(double freqMHz, double powerDbm);
    double PowerMw(double freqMHz, double rbwMHz, double timeS) const override;
    std::string Describe() const override;

private:
    double FreqMHz;
    double PowerDbm;
    double TotalMw;
};

}  // namespace tq::sim
