// Small drawing helpers the playfield repaint units share.
#pragma once

class GameScene;
class QPainter;

// Draws the stock's numbered picture at (x, y); nothing while the stock's graphics are not loaded.
void drawStockImage(QPainter& painter, int x, int y, int id);

// The band that links the chain's fruit centres in order, in the chain's colour, and on to the
// finger while it stays near the last cell. Drawn under the chain's marks and the fruits.
void drawChainBand(GameScene& scene);
