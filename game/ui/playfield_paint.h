// Small drawing helpers the playfield repaint units share.
#pragma once

class QPainter;

// Draws the stock's numbered picture at (x, y); nothing while the stock's graphics are not loaded.
void drawStockImage(QPainter& painter, int x, int y, int id);
