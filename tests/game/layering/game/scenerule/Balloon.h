/*
 * Defines a layer that adds nothing to its base class.
 */
#pragma once

class Balloon : public pk::Layer {};
