/*
 * Defines the logging category "pinloom.text" for this layer's warnings.
 */
#include "PNPTextLog.h"

Q_LOGGING_CATEGORY(pnpTextLog, "pinloom.text")
