// SPDX-License-Identifier: MIT
#pragma once

// The platform's DirectShow and broadcast-driver declarations, in the order they need.
#include <windows.h>
#include <dshow.h>
#include <tuner.h>
