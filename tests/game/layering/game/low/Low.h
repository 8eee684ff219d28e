/*
 * Declares one free function and guards against double inclusion.
 */
#pragma once

int low();
