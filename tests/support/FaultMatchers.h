#pragma once

#include "Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Runs `body`, returning the fault it raised (empty when none), and checks that
// the message is the fault's own text.
template <class Body> std::optional<trovaradici::Fault> FaultOf(Body &&body) {
    try {
        body();
    } catch (const trovaradici::ArithmeticFault &fault) {
        EXPECT_STREQ(fault.what(), trovaradici::FaultMessage(fault.Kind()));
        return fault.Kind();
    }
    return std::nullopt;
}
