// A tiny static server for the playground: `node web/serve.mjs [--port N]`
// serves the page from web/, the npm package's entries and module (its lib/
// and dist/ folders) under /gridroute/, and the example drawings under
// /examples/, on the loopback interface only. Build the package first
// (cd bindings/js && npm ci && npm run build); without it the server says
// so, and so does the page.
import {createReadStream, existsSync} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {dirname, extname, join, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const repository = dirname(dirname(fileURLToPath(import.meta.url)));

// The playground's folders: URL prefix -> folder, longest first, for the
// first prefix that matches wins; the last prefix is "/".
export const playgroundFolders = [
    ['/gridroute/lib/', join(repository, 'bindings', 'js', 'lib')],
    ['/gridroute/dist/', join(repository, 'bindings', 'js', 'dist')],
    ['/examples/', join(repository, 'examples')],
    ['/', join(repository, 'web')],
];

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.wasm': 'application/wasm',
};

// The file a request path names among the folders, or null when it names
// none: a path that climbs out of its folder ("..", encoded or not) names
// nothing.
export function fileFor(urlPath, folders = playgroundFolders) {
    let path;
    try {
        path = decodeURIComponent(urlPath.split('?')[0]);
    } catch {
        return null;
    }
    if (!path.startsWith('/') || path.includes('\0') || path.split('/').some((part) => part === '..')) return null;
    if (path.endsWith('/')) path += 'index.html';
    const [prefix, folder] = folders.find(([candidate]) => path.startsWith(candidate));
    const file = join(folder, ...path.slice(prefix.length).split('/'));
    return file.startsWith(folder + sep) ? file : null;
}

// What to do before the page can route, when the package's module is not
// in the folder served as /gridroute/dist/; null when it is there.
export function missingBuild(folders = playgroundFolders) {
    const dist = folders.find(([prefix]) => prefix === '/gridroute/dist/')?.[1];
    const built = dist && ['gridroute.mjs', 'gridroute.wasm'].every((name) => existsSync(join(dist, name)));
    return built ? null : 'the router is not built yet: run cd bindings/js && npm ci && npm run build';
}

// Serves the folders on 127.0.0.1:`port` (0: a free port); rejects with the
// listen error, such as EADDRINUSE for a port in use.
export function startServer(port = 8080, folders = playgroundFolders) {
    const server = createServer(async (request, response) => {
        const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(request.url, folders) : null;
        const type = file && contentTypes[extname(file)];
        const found = type && (await stat(file).then((info) => info.isFile(), () => false));
        if (!found) {
            response.writeHead(file === null ? 400 : 404, {'content-type': 'text/plain'});
            response.end(file === null ? 'bad path\n' : 'not found\n');
            return;
        }
        response.writeHead(200, {'content-type': type, 'cache-control': 'no-cache'});
        if (request.method === 'HEAD') return response.end();
        createReadStream(file).on('error', () => response.destroy()).pipe(response);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const index = process.argv.indexOf('--port');
    const port = index > 0 ? Number(process.argv[index + 1]) : 8080;
    const missing = missingBuild();
    if (missing) console.error(`playground: ${missing}`);
    try {
        const server = await startServer(port);
        console.log(`playground: http://127.0.0.1:${server.address().port}/`);
    } catch (error) {
        const reason = error.code === 'EADDRINUSE' ? `port ${port} is in use; choose another with --port N`
                                                   : error.message;
        console.error(`playground: ${reason}`);
        process.exit(1);
    }
}
