#pragma once

#include <QLoggingCategory>

// The screens' log category ("pinloom.screens"). Passwords and tokens never go through it.
Q_DECLARE_LOGGING_CATEGORY(lcScreens)
