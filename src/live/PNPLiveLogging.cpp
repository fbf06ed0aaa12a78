/*
 * Defines the socket and sync logging categories under their names.
 */
#include "PNPLiveLogging.h"

Q_LOGGING_CATEGORY(lcSocket, "pinloom.socket")
Q_LOGGING_CATEGORY(lcSync, "pinloom.sync")
