#pragma once

#include "shop/models/Money.h"

#include <QString>

// Every price text of the shop: the currency symbol, then the amount with two decimals in the C
// locale ("$12.50").
QString formatPrice(Money amount);
