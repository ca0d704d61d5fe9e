#pragma once
// The status of a progression step in analytics.
enum class ProgressionStatus : int { Start = 0, Complete = 1, Failed = 2, Restart = 3, Undefined = 4 };

const char* ProgressionStatusName(ProgressionStatus status);
