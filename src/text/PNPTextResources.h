#pragma once

// Registers this layer's compiled-in resources (the description stylesheet); safe to call any number of
// times, from the main thread.
void pnpInitTextResources();
