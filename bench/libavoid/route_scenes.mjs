// Routes the scene files that gridroute_scene_quality --write DIR makes with
// libavoid-js (orthogonal routing, its default nudging with the unifying
// nudge off), for a side-by-side comparison with the scene benchmark: total
// detour (length beyond the Manhattan distance of the route's two ends, a
// column end counting columns only), detours of 200 cells or more, bends per
// route and crossings (a point inside two perpendicular segments of two
// routes), each the median over the files of a size. Not run by CI.
//
//     npm ci && node route_scenes.mjs DIR [ports|blocks] [BUFFER]
//
// ports: each end at its port, leaving the block that way; blocks: each end
// on its block, on pins every 10 cells along all four sides (libavoid picks
// one). BUFFER: libavoid's shapeBufferDistance [cells, default 4]. With
// ROUTES=OUT in the environment, each scene's routes also go to
// OUT/libavoid-SIZE-SEED-{ports,blocks}.json, as gridroute_scene_quality
// --routes writes its own.
import fs from 'fs';
import path from 'path';
import { AvoidLib } from 'libavoid-js';

const kLongDetour = 200;
const kPinPitch = 10;

await AvoidLib.load();
const Avoid = AvoidLib.getInstance();
const Dir = Avoid.ConnDirFlag;

const dir = process.argv[2];
const onBlocks = process.argv[3] === 'blocks';
const buffer = Number(process.argv[4] ?? 4);

// The pin of a port: its point, its offset inside the block, its direction.
function pinOf([x, y, w, h], side, offset) {
  switch (side) {
    case 'left': return { x, y: y + offset, px: 0, py: offset, dir: Dir.ConnDirLeft };
    case 'right': return { x: x + w, y: y + offset, px: w, py: offset, dir: Dir.ConnDirRight };
    case 'top': return { x: x + offset, y, px: offset, py: 0, dir: Dir.ConnDirUp };
    default: return { x: x + offset, y: y + h, px: offset, py: h, dir: Dir.ConnDirDown };
  }
}

function length(route) {
  let sum = 0;
  for (let k = 1; k < route.length; k++)
    sum += Math.abs(route[k].x - route[k - 1].x) + Math.abs(route[k].y - route[k - 1].y);
  return sum;
}

function crossings(routes) {
  const rows = [];
  const columns = [];
  routes.forEach((r, i) => {
    for (let k = 1; k < r.length; k++) {
      const a = r[k - 1];
      const b = r[k];
      if (a.y === b.y && a.x !== b.x) rows.push([Math.min(a.x, b.x), Math.max(a.x, b.x), a.y, i]);
      if (a.x === b.x && a.y !== b.y) columns.push([Math.min(a.y, b.y), Math.max(a.y, b.y), a.x, i]);
    }
  });
  rows.sort((u, v) => u[2] - v[2]);
  let count = 0;
  for (const [y0, y1, x, i] of columns) {
    for (const [x0, x1, y, j] of rows) {
      if (y <= y0) continue;
      if (y >= y1) break;
      if (i !== j && x > x0 && x < x1) count++;
    }
  }
  return count;
}

function routeScene(scene) {
  const start = process.hrtime.bigint();
  const router = new Avoid.Router(Avoid.RouterFlag.OrthogonalRouting);
  router.setRoutingParameter(Avoid.RoutingParameter.shapeBufferDistance, buffer);
  router.setRoutingOption(Avoid.RoutingOption.performUnifyingNudgingPreprocessingStep, false);
  const shapes = scene.blocks.map(([x, y, width, height]) => router.addShape({ x, y, width, height }));
  if (onBlocks) {
    scene.blocks.forEach((block, i) => {
      for (const side of ['left', 'right', 'top', 'bottom']) {
        const span = side === 'left' || side === 'right' ? block[3] : block[2];
        for (let offset = (span / 2) % kPinPitch || kPinPitch; offset < span; offset += kPinPitch) {
          const pin = pinOf(block, side, offset);
          shapes[i].addPin({ classId: 1, x: pin.px, y: pin.py, proportional: false, directions: pin.dir });
        }
      }
    });
  }
  let nextClass = 2;
  const endOf = (end) => {
    const [block, side, offset] = end.port;
    if (onBlocks) return { shape: shapes[block], pin: 1 };
    const pin = pinOf(scene.blocks[block], side, offset);
    const classId = nextClass++;
    shapes[block].addPin({ classId, x: pin.px, y: pin.py, proportional: false, directions: pin.dir });
    return { shape: shapes[block], pin: classId };
  };
  const free = [];
  const connectors = scene.streams.map((stream) => {
    // A column end: a point on the column, on the row of the other end's port.
    const port = stream.from.port ?? stream.to.port;
    const row = pinOf(scene.blocks[port[0]], port[1], port[2]).y;
    free.push(stream.from.column !== undefined || stream.to.column !== undefined);
    const end = (e) => (e.column !== undefined ? { x: e.column, y: row } : endOf(e));
    return router.addConnector(end(stream.from), end(stream.to));
  });
  router.processTransaction();
  const routes = connectors.map((c) => c.displayRoute().map((p) => ({ x: p.x, y: p.y })));
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  router.delete();
  if (process.env.ROUTES) {
    const name = `libavoid-${scene.name}-${onBlocks ? 'blocks' : 'ports'}.json`;
    fs.writeFileSync(path.join(process.env.ROUTES, name),
                     JSON.stringify(routes.map((r) => r.map((p) => [p.x, p.y]))));
  }
  let detour = 0;
  let longDetours = 0;
  let bends = 0;
  routes.forEach((r, i) => {
    const a = r[0];
    const b = r[r.length - 1];
    const d = length(r) - Math.abs(a.x - b.x) - (free[i] ? 0 : Math.abs(a.y - b.y));
    detour += d;
    if (d >= kLongDetour) longDetours++;
    bends += Math.max(0, r.length - 2);
  });
  return { detour, longDetours, bends: bends / routes.length, crossings: crossings(routes), ms };
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const bySize = new Map();
for (const file of fs.readdirSync(dir).filter((f) => /^scene-.*\.json$/.test(f)).sort()) {
  const size = file.split('-')[1];
  const scene = JSON.parse(fs.readFileSync(path.join(dir, file)));
  scene.name = file.slice('scene-'.length, -'.json'.length);
  const run = routeScene(scene);
  if (!bySize.has(size)) bySize.set(size, []);
  bySize.get(size).push(run);
}
console.log(`| scene | routing | detour | detours >= ${kLongDetour} | bends / route | crossings | time |`);
console.log('|---|---|---|---|---|---|---|');
for (const [size, runs] of bySize) {
  const m = (key) => median(runs.map((r) => r[key]));
  console.log(`| ${size} ${onBlocks ? 'on blocks' : 'ports'} | libavoid-js, buffer ${buffer} | ` +
              `${m('detour').toFixed(0)} | ${m('longDetours')} | ${m('bends').toFixed(2)} | ` +
              `${m('crossings')} | ${m('ms').toFixed(0)} ms |`);
}
