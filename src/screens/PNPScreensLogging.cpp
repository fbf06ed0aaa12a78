/*
 * Defines the category that the header declares for the screens.
 */
#include "PNPScreensLogging.h"

Q_LOGGING_CATEGORY(lcScreens, "pinloom.screens")
