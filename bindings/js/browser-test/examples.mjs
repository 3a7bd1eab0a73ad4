// The example apps of web/examples/ served for the browser tests: the
// examples at /, the package's entries and module at /gridroute/, as the
// playground's server serves them.
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {after, before} from 'node:test';

import {launchChromium} from './chromium.mjs';

import {playgroundFolders, startServer} from '../../../web/serve.mjs';

const examplesDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'web', 'examples');

export function startExamplesServer() {
    const packageFolders = playgroundFolders.filter(([prefix]) => prefix.startsWith('/gridroute/'));
    return startServer(0, [...packageFolders, ['/', examplesDir]]);
}

// A page that collects every error logged or thrown on it in `problems`.
export async function watchedPage(browser, viewport = {width: 1280, height: 900}) {
    const page = await browser.newPage({viewport});
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(error.message));
    return {page, problems};
}

// The examples' server and a browser shared by the tests of one file: started
// before them and closed after them. `origin()` is the server's address.
export function examplesSession() {
    const session = {
        origin: () => `http://127.0.0.1:${session.server.address().port}`,
    };
    before(async () => {
        session.server = await startExamplesServer();
        session.browser = await launchChromium();
    });
    after(async () => {
        await session.browser?.close();
        session.server?.close();
    });
    return session;
}
